object A: T
end
é